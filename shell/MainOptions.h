#pragma once
// The program settings NIMB2BFR.CNF, every key of the file: how the ascent
// details behave, which windows the send workflow shows and where the ascent
// source finds its files.
#include <string>

#include "bufr/BUFRDecoder.h"
#include "model/UAMessage.h"

class TMyIniFile;

struct TMainOptions {
  std::string BUFRCNF;     // code-list file; empty: the settings folder's BUFRCODES.CNF
  int RaRaOn = 2;          // 0..4, how the sonde type is handled
  bool ObserverOn = true;  // supervisors may be typed and deleted
  bool RRx = false;        // "RRx" may be chosen in the BBB group
  bool Repeated = false;   // the repeated-ascent choice is offered
  bool ViewDATA = true;    // data check window before a BUFR product
  bool EditDATA = true;    // rejecting data allowed in it
  bool DisplayTLG = true;  // preview of text bulletins
  bool EditTLG = true;     // editing allowed in the preview
  bool SaveTLG = true;     // every text bulletin goes to its spool file
  bool InjectRaRa = true;  // sonde code into the 31313 group of part B
  bool Use61616 = false;   // the 61616 section in part B (key "61616")
  // Every BUFR product decoded and compared with the ascent before it is
  // written and sent ([OPTIONS] BUFRSelfCheck).  Off only for a station whose
  // decoder's tables are older than the message's master table version.
  bool BUFRSelfCheck = true;
  // The decoder of that check ([OPTIONS] BUFRCheckDecoder: own, ecCodes).
  TBUFRCheckDecoder BUFRCheckDecoder = TBUFRCheckDecoder::Own;
  tSourceFolderSettings Folders;  // [OPTIONS] Src, [ARM] TLGPath and TXTExt

  // With RaRaOn 0 or 1 the sonde type is not chosen by the operator.
  bool SondeTypeFixed() const { return RaRaOn <= 1; }
};

// Reads the options in the order the file documents them.  A value of
// BUFRCheckDecoder that is neither decoder, or ecCodes in a build without it,
// raises EAeroError naming the file, the key and the value.
TMainOptions ReadMainOptions(const TMyIniFile& settings);
