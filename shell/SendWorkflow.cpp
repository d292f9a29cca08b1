#include "shell/SendWorkflow.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Prompt.h"
#include "bufr/BUFRMessage.h"
#include "bulletins/Bulletin.h"
#include "bulletins/LayerBulletin.h"
#include "bulletins/Products.h"
#include "bulletins/SpoolFiles.h"
#include "bulletins/SurfaceLayerBulletin.h"
#include "bulletins/TempBulletin.h"
#include "delivery/Ascvar.h"
#include "delivery/FtpPayload.h"
#include "delivery/SendCounters.h"
#include "delivery/SendRecord.h"
#include "model/CodeLists.h"
#include "model/Observers.h"
#include "model/UAMessage.h"
#include "shell/AscentDetails.h"
#include "shell/Clock.h"
#include "shell/SendServices.h"

namespace {

// The counters are shared with the other front end through ASCVAR.CNF: a
// number is taken by advancing the stored counter at once, under the file's
// lock, so that the other front end takes the next one.  A number that was
// not used after all goes back, unless a later one has been taken meanwhile
// (then it is skipped: a gap, never a number used twice).
}  // namespace

class TTakenNumbers {
 public:
  TTakenNumbers(TAscentDetails& d, const std::function<void(tSendCounters&)>& advance) : d_(d) {
    d_.Counters = UpdateSendCounters(d_.AscvarFile(), [&](tSendCounters& c) {
      taken_ = c;
      advance(c);
      advanced_ = c;
    });
  }
  ~TTakenNumbers() {
    try {
      GiveBack(taken_);
    } catch (const std::exception& e) {
      WriteLogLine(ErrorLogText(e));
    }
  }
  TTakenNumbers(const TTakenNumbers&) = delete;
  TTakenNumbers& operator=(const TTakenNumbers&) = delete;

  const tSendCounters& Taken() const { return taken_; }
  // The numbers went out: the advanced counters stay.
  void Used() { taken_ = advanced_; }
  // Of the numbers, only the text envelope goes back.
  void UsedAllButTextEnvelope() {
    const uint16_t envelope = taken_.TextEnvelope;
    taken_ = advanced_;
    taken_.TextEnvelope = envelope;
  }

 private:
  void GiveBack(const tSendCounters& to) {
    if (to == advanced_) return;
    d_.Counters = UpdateSendCounters(d_.AscvarFile(), [&](tSendCounters& c) {
      if (c.TextEnvelope == advanced_.TextEnvelope) c.TextEnvelope = to.TextEnvelope;
      if (c.TextFile == advanced_.TextFile) c.TextFile = to.TextFile;
      if (c.BUFRSequence == advanced_.BUFRSequence) c.BUFRSequence = to.BUFRSequence;
      if (c.BUFRFile == advanced_.BUFRFile) c.BUFRFile = to.BUFRFile;
    });
  }

  TAscentDetails& d_;
  tSendCounters taken_, advanced_;
};

namespace {

// The FTP payload carries exactly the file that passed the self-check:
// with the older WMO convention after a length that states exactly its size.
bool CarriesCheckedFile(std::string_view payload, bool oldWmoFtp, std::string_view checked) {
  if (!oldWmoFtp) return payload == checked;
  const std::optional<std::string_view> content = BUFRFtpEnvelopeContent(payload);
  return content && *content == checked;
}

// Resets the click state on every way out, so that a raised error never
// leaves the mail-in-progress mark set.
class TMailInProgress {
 public:
  explicit TMailInProgress(bool& mark) : mark_(mark) { mark_ = true; }
  ~TMailInProgress() { mark_ = false; }

 private:
  bool& mark_;
};

}  // namespace

int UpdateSequenceOf(const std::string& bbb) {
  if (bbb.size() == 3 && bbb[0] == 'C' && bbb[1] == 'C' && bbb[2] >= 'A' && bbb[2] <= 'Z')
    return bbb[2] - 'A' + 1;
  return 0;
}

std::vector<std::string> SplitMailList(const std::string& list) {
  std::vector<std::string> entries;
  std::string entry;
  bool quoted = false, any = false;
  auto flush = [&] {
    if (any) entries.push_back(entry);
    entry.clear();
    any = false;
  };
  for (const char c : list) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ',' || static_cast<unsigned char>(c) <= ' ')) {
      flush();
    } else {
      entry += c;
      any = true;
    }
  }
  flush();
  return entries;
}

namespace {

// Why a product of the spool-folder channel cannot go out: its folder was
// not found at start-up, or none is set.
std::string NotSentText(TProduct product, const std::string& notFound, const char* key) {
  const std::string where = txt(" ([SPOOLING] ") + key + txt(" в DIRO.CNF)");
  return ProductName(product) + txt(" не отправлен: ") +
         (notFound.empty() ? txt("не задана папка") + where
                           : txt("папка ") + DisplayPath(notFound) + txt(" не найдена") + where);
}

}  // namespace

TSendWorkflow::TSendWorkflow(TAscentDetails& details, const tDiroSettings& settings,
                             tChannelTasks& tasks, TSendServices& services)
    : details_(details),
      settings_(settings),
      tasks_(tasks),
      services_(services),
      prompt_(details.Prompt()) {}

tSendResult TSendWorkflow::Send(TProduct product) {
  try {
    btnSendClick(product);
  } catch (const EAeroError& e) {
    result_.Fate = TSendFate::Stopped;
    result_.Error = e.what();
    prompt_.MessageBox(e.what(), "", TMsgButtons::OK, mcError);
  }
  return result_;
}

void TSendWorkflow::btnSendClick(TProduct product) {
  result_ = tSendResult{};
  result_.Product = product;
  details_.CommitObserver();
  if (IsTextProduct(product)) SendText(product);
  else if (IsBUFRProduct(product)) SendBUFR(product);
  else throw EAeroError("product " + std::to_string(product));
}

void TSendWorkflow::SendText(TProduct product) {
  const TMainOptions& options = details_.Options();
  TUAMessage& message = details_.Message();
  const std::string& bbb = details_.BBB;
  // The spool-folder channel without its folder would leave the bulletin in
  // whatever folder the program was started from.
  if (settings_.TLG == TSpoolChannel::SpoolFolder && settings_.TLGSave.empty())
    throw EAeroError(NotSentText(product, settings_.TLGSaveNotFound, "TLGSave"));
  result_.File = TextSpoolPath(product, settings_, message, bbb);

  std::string text;
  bool reused = false;
  if (options.SaveTLG || settings_.TLG == TSpoolChannel::SpoolFolder) {
    switch (AskExistingBulletin(product, settings_, message, bbb, prompt_, text)) {
      case TExistingAnswer::Abort: return;
      case TExistingAnswer::Reuse: reused = true; break;
      case TExistingAnswer::New: text.clear(); break;
    }
  }

  if (!reused) {
    tBulletinChoice choice;
    choice.BBB = bbb;
    choice.SondeIndex = details_.Values().SondeIndex;
    choice.InjectRaRa = options.InjectRaRa;
    choice.Add61616 = options.Use61616;
    tBulletin bulletin;
    bool built;
    if (IsTempPart(product))
      built = BuildTempBulletin(product, settings_, message, choice, prompt_, bulletin);
    else if (product == ptLayer)
      built = BuildLayerBulletin(settings_, message, choice, prompt_, bulletin);
    else built = BuildSurfaceLayerBulletin(settings_, message, choice, prompt_, bulletin);
    if (!built) return;
    text = std::move(bulletin.Text);

    if (options.DisplayTLG && !services_.PreviewTLG(txt("Телеграмма:") + ProductName(product), text,
                                                    !options.EditTLG, txt("Отправить")))
      return;
    if (options.SaveTLG) SaveTextBulletin(product, text, settings_, message, bbb, prompt_);
  }

  const std::string subject = TextSubject(settings_, product, message.Ascent.NominalTime, bbb);

  switch (settings_.TLG) {
    case TSpoolChannel::Clipboard:
      // Text ends at its first zero byte, as the clipboard takes it.
      services_.CopyToClipboard(std::string(text.c_str()));
      prompt_.ShowMessage(txt("Сообщение ") + ProductName(product) +
                          txt(" скопировано в буфер обмена"));
      break;
    case TSpoolChannel::SpoolFolder:
      if (!options.SaveTLG && !reused)
        SaveTextBulletin(product, text, settings_, message, bbb, prompt_);
      break;
    case TSpoolChannel::FTP:
      if (!SendByFTP(tasks_.TextFTP, tasks_.TextFTPNaming, product, text)) return;
      break;
    case TSpoolChannel::SystemMail: MailStep(product, subject, text); return;
    case TSpoolChannel::SMTP:
      tasks_.TextSMTP.Subject = subject;
      tasks_.TextSMTP.Body = text;
      if (!services_.SendBySMTP(tasks_.TextSMTP)) throw EAeroError(txt("Ошибка отправки.."));
      break;
    default: return;
  }
  Record(product);
}

// The FTP channel of a text (text given) or BUFR product.  The file number
// advances with every attempt, so that a retry uses a new remote name; the
// text envelope number only after a good upload.  False when nothing went
// out: the product is then not recorded.
bool TSendWorkflow::SendByFTP(tFTPTaskRecord& task, tFtpNaming& naming, TProduct product,
                              const std::string& text) {
  TUAMessage& message = details_.Message();
  const bool isText = IsTextProduct(product);
  TTakenNumbers numbers(details_, [&](tSendCounters& c) {
    if (isText) {
      c.AdvanceTextEnvelope();
      c.AdvanceTextFile();
    } else {
      c.AdvanceBUFRFile();
    }
  });
  const tSendCounters& counters = numbers.Taken();
  const tFtpSource source{counters, message, prompt_};
  const bool prepared =
      isText ? PrepareTextFtpTask(task, ftpBuffer_, {text, product, details_.BBB, settings_},
                                  naming, source)
             : PrepareBUFRFtpTask(task, ftpBuffer_, naming, source);
  if (!prepared) return false;
  if (!isText && !checkedBUFR_.empty() &&
      !CarriesCheckedFile(ftpBuffer_, naming.OldWmoFtp, checkedBUFR_)) {
    task.Data = {};
    const std::string refusal =
        txt("Данные для отправки по FTP не совпадают с проверенным файлом ") +
        DisplayPath(message.Product.BUFRFile) + txt(". Отправка отменена");
    WriteLogLine(refusal);
    prompt_.MessageBox(refusal, "", TMsgButtons::OK, mcError);
    return false;
  }
  const bool sent = services_.SendByFTP(task);
  task.Data = {};
  // The file number is spent with every attempt, so that a retry uses a new
  // remote name; the text envelope number only with a good upload.
  if (sent) numbers.Used();
  else numbers.UsedAllButTextEnvelope();
  return sent;
}

void TSendWorkflow::SetBUFRDetails(TProduct product) {
  TUAMessage& message = details_.Message();
  const tAscentDetails d = details_.Values();
  if (!message.SelectSondeSystem(d.SondeIndex))
    throw EAeroError(txt("Ошибка задания кодов радиозондов"));
  if (message.Codes.ExtMeta == emNone) return;
  message.SetSerialNumber(d.SerialNumber);
  message.SetAscentNumber(static_cast<uint16_t>(d.Number));
  message.SetReleaseNumber(static_cast<uint16_t>(details_.ReleaseNumber()));
  message.SetObserver(ObserverToLatin(d.Observer));
  message.SetTrainLength(d.TrainLength);
  message.SetGasAmount(d.NozzleLift);
  message.SelectBalloon(d.BalloonIndex);
  message.SelectGas(d.GasIndex);
  if (product == ptBUFR2) message.SelectTermination(d.TerminationIndex);
}

void TSendWorkflow::SendBUFR(TProduct product) {
  const TMainOptions& options = details_.Options();
  TUAMessage& message = details_.Message();
  const std::string& bbb = details_.BBB;

  if (settings_.BUFR == TSpoolChannel::SpoolFolder && !settings_.BUFRSaveNotFound.empty())
    throw EAeroError(NotSentText(product, settings_.BUFRSaveNotFound, "BUFRSave"));

  message.SetPartI(product == ptBUFR1);
  SetBUFRDetails(product);
  message.BuildHeading(bbb);
  BuildBUFRFileName(message);
  result_.File = message.Product.BUFRFile;
  message.SetUpdateSequence(static_cast<uint16_t>(UpdateSequenceOf(bbb)));
  checkedBUFR_.clear();

  bool reuse = false;
  if (FileExists(message.Product.BUFRFile)) {
    enum : int { kNewFile = 1, kReuseFile = 2 };
    const int answer = prompt_.MCMessageBox(
        {txt("Файл уже существует"), ExtractFileName(message.Product.BUFRFile),
         txt("Создать новый"), txt("Использовать существующий"), txt("Отменить отправку BUFR")},
        mcConfirmation, 1, 3);
    if (answer == kReuseFile) reuse = true;
    else if (answer != kNewFile) return;
  }

  // The sequence number after SOH is taken when the message is made, after
  // the data check (which may take the operator a while); a reused file
  // keeps its own, and the counter advances when it is handed on.
  std::optional<TTakenNumbers> sequence;
  if (!reuse) {
    if (!message.LoadAscent()) return;
    if (options.ViewDATA && !services_.ShowCheckData(message, !options.EditDATA)) return;
    sequence.emplace(details_, [](tSendCounters& c) { c.AdvanceBUFRSequence(); });
    message.SetSequenceNumber(sequence->Taken().BUFRSequence);
    if (!WriteBUFR(message, prompt_, {options.BUFRSelfCheck, options.BUFRCheckDecoder},
                   &checkedBUFR_)) {
      if (!message.Product.BUFRFile.empty()) prompt_.ShowMessage(txt("Ошибка BUFR!"));
      return;
    }
    if (settings_.BUFR == TSpoolChannel::Clipboard)
      prompt_.ShowMessage(NameWithoutExt(ExtractFileName(message.Product.BUFRFile)) +
                          txt("\rсохранен"));
  }

  const std::string subject = message.ExpandTemplate(settings_.Subject[product], bbb);

  switch (settings_.BUFR) {
    case TSpoolChannel::Clipboard: break;
    case TSpoolChannel::SpoolFolder:
      if (!CopyBUFRToSpool(settings_, message, prompt_)) return;
      if (!settings_.BUFRSave.empty())
        result_.SpoolCopy = settings_.BUFRSave + DatedSpoolFolder(message.Ascent) +
                            ExtractFileName(message.Product.BUFRFile);
      break;
    case TSpoolChannel::FTP:
      if (!SendByFTP(tasks_.BUFRFTP, tasks_.BUFRFTPNaming, product, "")) return;
      break;
    case TSpoolChannel::SystemMail:
      if (MailStep(product, subject, "")) HandedOnBUFR(sequence);
      return;
    case TSpoolChannel::SMTP:
      tasks_.BUFRSMTP.Subject = subject;
      tasks_.BUFRSMTP.Body = message.Product.BUFRFile;
      if (!services_.SendBySMTP(tasks_.BUFRSMTP)) throw EAeroError(txt("Ошибка отправки.."));
      break;
    default: return;
  }
  HandedOnBUFR(sequence);
  Record(product);
}

// A BUFR product handed on spends its sequence number: the one taken for
// it, or for a reused file the counter's next.
void TSendWorkflow::HandedOnBUFR(std::optional<TTakenNumbers>& sequence) {
  if (sequence) sequence->Used();
  else TTakenNumbers(details_, [](tSendCounters& c) { c.AdvanceBUFRSequence(); }).Used();
}

// The desktop mail program's own dialog decides; the product is recorded
// whatever it answers, but a BUFR message that did not go out keeps its
// sequence number.
bool TSendWorkflow::MailStep(TProduct product, const std::string& subject,
                             const std::string& body) {
  const TMailKind kind = IsBUFRProduct(product) ? TMailKind::BUFR : TMailKind::Text;
  const std::size_t k = MailIndex(kind);
  const std::vector<std::string> to = SplitMailList(settings_.MailTo[k]);
  const std::vector<std::string> cc = SplitMailList(settings_.CCTo[k]);
  const std::vector<std::string> bcc = SplitMailList(settings_.BCCTo[k]);
  const std::vector<std::string> attachments{details_.Message().Product.BUFRFile};
  int answer;
  {
    TMailInProgress mark(details_.MailInProgress);
    answer = services_.SendByMAPI(subject, body, kind == TMailKind::BUFR ? &attachments : nullptr,
                                  to, settings_.CCTo[k].empty() ? nullptr : &cc,
                                  settings_.BCCTo[k].empty() ? nullptr : &bcc);
    if (answer != 0) {
      prompt_.ShowMessage(txt("Ошибка отправки!"));
      if (details_.Closing) services_.Terminate();
    }
  }
  Record(product);
  return answer == 0;
}

void TSendWorkflow::Record(TProduct product) {
  // The product has gone out whatever happens to its record: a record that
  // cannot be written (a read-only archive folder) is an error of its own,
  // and the product is still reported and shown as handed on, so that
  // nobody sends it a second time believing it never left.
  tProductButton look;
  try {
    const tSentMark mark =
        MarkProductSent({product, details_.BBB, details_.Clock().NowLocal()}, settings_,
                        details_.Message(), details_.Values(), details_.DetailsChanged);
    if (mark.DetailsWritten) details_.DetailsChanged = false;
    look = mark.Button;
    result_.Fate = TSendFate::Recorded;
  } catch (const EAeroError& e) {
    look = SentButtonLook(product, settings_, details_.BBB);
    result_.Fate = TSendFate::HandedOn;
    result_.RecordError = txt("Продукт ") + ProductCaption(product) +
                          txt(" отправлен, но отметка об отправке не записана: ") + e.what();
    prompt_.MessageBox(result_.RecordError, "", TMsgButtons::OK, mcError);
  }
  TControlState& button = details_.Button(product);
  button.Text = look.Caption;
  button.StruckOut = look.StrikeOut;
  button.Bold = look.Bold;
  if (look.Black) button.Colour = TColour::Black;
  if (look.ClearBUFRPending) details_.BufrPending = false;
  if (BBBGroupTurnsBlue(details_.gbxBBB.Colour == TColour::Red,
                        details_.Button(ptTTBB).Colour == TColour::Red,
                        details_.Button(ptBUFR1).Colour == TColour::Red,
                        details_.Button(ptBUFR2).Colour == TColour::Red))
    details_.gbxBBB.Colour = TColour::Blue;
}
