#pragma once
// A finished text bulletin and what the main window chooses for it.  The
// bulletin builders take these as parameters, so they stay free of any window.
#include <string>

struct tBulletin {
  // Windows-1251 bytes, lines separated by the configured line break, handed
  // on exactly as built (no line end after the tail).
  std::string Text;
  std::string Subject;
};

struct tBulletinChoice {
  std::string BBB;          // empty, or "CC"/"RR" and a letter A ... Z
  int SondeIndex = -1;      // the entry chosen in the sonde-type list; -1: none
  bool InjectRaRa = false;  // NIMB2BFR.CNF [FM35] InjectRaRa: sonde type into 31313
  bool Add61616 = false;    // NIMB2BFR.CNF [FM35] 61616: national section in TTBB
};

// Blanks and control characters (codes 0 ... 32) removed from the end.
std::string TrimRightControls(const std::string& text);
// ... and from the start.
std::string TrimLeftControls(const std::string& text);
