#pragma once
// The FTP upload of one bulletin or BUFR file: log in, change to the upload
// folder, make sure neither the temporary nor the final name is on the
// server, upload under the temporary name in chunks, check the size on the
// server and rename.  One control connection carries the whole sequence.
// Every phase, failure and ending is told to the observer in the operator's
// words; the window decides only what its buttons do.
#include "transmit/FTPTask.h"
#include "transmit/TransferObserver.h"

TTransferResult UploadByFTP(const tFTPTaskRecord& task, TTransferObserver& observer);
