#pragma once
// What the eight product buttons do (btnSendClick): for a text product the
// existing-file question, the bulletin, the preview, the spool file and the
// text channel; for a BUFR product the ascent details into the model, the
// heading and file name, the existing-file question, loading, the data check,
// encoding and the BUFR channel.  Every product that went through its channel
// is recorded in the send record, its button struck out and the counters
// advanced.  The windows it needs come from TSendServices, the questions and
// messages go through the prompt of the ascent details.
//
// A failed or cancelled FTP upload, and a failed copy into the BUFR spool
// folder, are not recorded: the button stays as it was and the BUFR-pending
// mark stays set, so the operator sees that the product has not gone out.
#include <optional>
#include <string>
#include <vector>

#include "bulletins/Products.h"
#include "delivery/Diro.h"

class TAscentDetails;
class TTakenNumbers;
class TSendServices;
class TPrompt;
class TClock;

// How a click ended.
enum class TSendFate {
  Recorded,  // handed on and recorded as sent
  HandedOn,  // handed on, but the send record could not be written (RecordError)
  Stopped,   // ended before it was handed on (cancelled, refused or failed)
};

struct tSendResult {
  TProduct Product = ptTTAA;
  TSendFate Fate = TSendFate::Stopped;
  // The product's file: the text spool file or the BUFR file (empty when the
  // click ended before it had a name).
  std::string File;
  // The copy in the BUFR spool folder (channel 1), when one was made.
  std::string SpoolCopy;
  // Why the click stopped, when an error ended it (the message shown).
  std::string Error;
  // Why the send record was not written (fate HandedOn; the message shown).
  std::string RecordError;
};

class TSendWorkflow {
 public:
  // All references must outlive the workflow.  The tasks receive the payload
  // and mail fields of each send; ftpBuffer is the payload buffer the FTP
  // task points into while it uploads.
  TSendWorkflow(TAscentDetails& details, const tDiroSettings& settings, tChannelTasks& tasks,
                TSendServices& services);

  // The click of product button 1 ... 8.  Errors that end the click
  // ("Ошибка отправки..", "Ошибка задания кодов радиозондов", input/output
  // errors) are raised as EAeroError; the product is then not recorded.
  void btnSendClick(TProduct product);

  // btnSendClick with the application's general error message: a raised
  // error is shown through the prompt and reported in the result.
  tSendResult Send(TProduct product);

  // The outcome of the last click.
  const tSendResult& LastResult() const { return result_; }

 private:
  void SendText(TProduct product);
  void SendBUFR(TProduct product);
  void SetBUFRDetails(TProduct product);
  bool SendByFTP(tFTPTaskRecord& task, tFtpNaming& naming, TProduct product,
                 const std::string& text);
  // False when the mail program reported that the mail did not go out (the
  // product is recorded either way).
  bool MailStep(TProduct product, const std::string& subject, const std::string& body);
  void HandedOnBUFR(std::optional<TTakenNumbers>& sequence);
  void Record(TProduct product);

  TAscentDetails& details_;
  const tDiroSettings& settings_;
  tChannelTasks& tasks_;
  TSendServices& services_;
  TPrompt& prompt_;
  std::string ftpBuffer_;
  // The bytes of the BUFR file made and checked in this click; empty for a
  // reused file.
  std::string checkedBUFR_;
  tSendResult result_;
};

// The BUFR update sequence of a BBB indicator: the letter's number (A = 1
// ... Z = 26) for a correction "CCx", 0 otherwise ("RRx" included).
int UpdateSequenceOf(const std::string& bbb);

// The recipients of a mail-list setting: entries separated by commas or
// blanks; an entry in double quotes may hold both (the quotes are removed).
std::vector<std::string> SplitMailList(const std::string& list);
