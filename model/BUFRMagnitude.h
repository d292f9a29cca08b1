#pragma once
// The range rule of the integer keys of the two [BUFR] sections: DIRO.CNF's
// (centre, headings, file-name style; read by LoadBUFRSettings in
// delivery/Diro.h) and the code-list file's (table versions, metadata
// extent; read by LoadCodeListBUFRSettings in CodeLists.h).
class TMyIniFile;

// The magnitude of an integer key of section [BUFR], which must not exceed
// max: a larger one would be cut when it is stored and a wrong number would
// go out.  Raises EAeroError naming the file, key and range.
long long ReadBUFRMagnitude(const TMyIniFile& ini, const char* key, int def, long long max);
