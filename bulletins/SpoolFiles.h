#pragma once
// Where the products are kept: the text bulletin file in the dated text spool
// folder, the BUFR file beside the ascent's files and its copy in the dated
// BUFR spool folder.  Every file is written through a temporary name and a
// rename, so that an interrupted run never leaves half a product that a later
// run would reuse or send.
#include <string>

#include "bulletins/Products.h"

class TPrompt;
class TUAMessage;
struct tAscentSource;
struct tDiroSettings;

// The dated part of a spool folder: the observation term as "yyyy\mm\".
std::string DatedSpoolFolder(const tAscentSource& ascent);

// The text bulletin file of product 1 ... 6:
// [TLGSave + yyyy\mm\] A_<name><CCCC><ddhh00><BBB>_C_<CCCC>_<launch yyyymmddhhnn>_<index>.txt
// Without TLGSave the name has no folder (the process's current folder).
std::string TextSpoolPath(TProduct product, const tDiroSettings& settings,
                          const TUAMessage& message, const std::string& bbb);

// Writes the bulletin bytes exactly into the spool file (dated folder
// created); with the spool-folder channel tells the operator where it went.
// Raises EAeroError when the file cannot be written.
void SaveTextBulletin(TProduct product, const std::string& text, const tDiroSettings& settings,
                      const TUAMessage& message, const std::string& bbb, TPrompt& prompt);

// Sets the message's BUFRFile for the current BUFR product from its Heading
// (blanks removed), beside the ascent's main file:
// A_<heading>_<index>.bin with ShortName, else
// A_<heading>_C_<CCCC>_<launch yyyymmddhhnn>_<index>.bin.
void BuildBUFRFileName(TUAMessage& message);

// The BUFR spool step of channel 1: copies the BUFR file into BUFRSave +
// yyyy\mm\ and tells the operator.  Copy failures are reported, not raised,
// and answered false: the product then does not count as handed on.  True
// also when no spool folder is set (the file stays where it was written).
bool CopyBUFRToSpool(const tDiroSettings& settings, const TUAMessage& message, TPrompt& prompt);
