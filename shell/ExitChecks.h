#pragma once
// What happens when the main window is closed: the confirmation while a
// BUFR product is still owed or a desktop mail is still running, saving the
// last-used details, and the reminders about the antenna corrections of the
// radar sounding systems.
class TAscentDetails;

// The close request.  True lets the window close; false keeps it open (the
// view then brings the application to the front).
bool FormCloseQuery(TAscentDetails& details);

// Closing.  False when the operator cancelled it (the window stays open).
// Saves ASCVAR.CNF and gives the reminders when the details were changed.
// Errors while writing ASCVAR.CNF are raised.
bool FormClose(TAscentDetails& details);

// The antenna-correction reminder of the systems 3 to 7, kept in [AZEL] of
// ASCVAR.CNF (part of FormClose).
void RemindAntennaCorrections(TAscentDetails& details);
