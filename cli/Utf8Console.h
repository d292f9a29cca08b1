#pragma once
// aerosend-cli prints UTF-8.  A Windows console shows the bytes it is given
// in its own code page (866 or 1251 on a Russian Windows), so the program
// switches the console it runs in to UTF-8 first; output into a pipe or a
// file is UTF-8 either way.  Nothing to do on Linux.
void UseUtf8Console();
