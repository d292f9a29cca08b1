#pragma once
// The fixed parameters of the station's BUFR messages.  Section [BUFR] of
// DIRO.CNF (centre, headings, file-name style) is read by
// TUAMessage::LoadBUFRSettings; section [BUFR] of the code-list file (table
// versions, metadata extent) by the function below, which
// TUAMessage::LoadCodeLists calls before the lists.
class TMyIniFile;
class TUAMessage;

// ExtMeta, TablesVer, LocTablesVer, CnfVer and 61616.  Raises EAeroError when
// a table version is above 255.
void LoadCodeListBUFRSettings(const TMyIniFile& codeLists, TUAMessage& message);
