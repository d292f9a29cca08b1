#pragma once
// The station configuration STATION.CNF.  TUAMessage::LoadStation reads the
// whole file into the ascent message; the check below comes first, before
// the message exists, because the system code decides its class.
#include <string>

// The sounding-system code of STATION.CNF in the settings folder: key NIMB of
// section NIMB, its absolute value modulo 255.  Raises EAeroError
// "Не найден <path>" when the file is missing, and the system-code error when
// the key is missing or the code is above 10.
int ReadStationSystemCode(const std::string& settingsFolder);

// The error text for a sounding-system code the program cannot serve.
std::string BadSystemCodeMessage();
// The error text for a StationInd that is missing or not a WMO index (one to
// five decimal digits, not 00000); LoadStation raises it.
std::string BadStationIndexMessage(const std::string& stationFile);
