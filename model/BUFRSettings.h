#pragma once
// The fixed parameters of the station's BUFR messages.  Section [BUFR] of
// DIRO.CNF (centre, headings, file-name style) is read by
// TUAMessage::LoadBUFRSettings; section [BUFR] of the code-list file (table
// versions, metadata extent) by LoadCodeListBUFRSettings (CodeLists.h) with
// the rest of that file.
class TMyIniFile;

// The magnitude of an integer key of section [BUFR], which must not exceed
// max: a larger one would be cut when it is stored and a wrong number would
// go out.  Raises EAeroError naming the file, key and range.
long long ReadBUFRMagnitude(const TMyIniFile& ini, const char* key, int def, long long max);
