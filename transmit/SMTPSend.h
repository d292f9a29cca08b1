#pragma once
// Sends one mail through an SMTP server: builds the message, connects (with
// STARTTLS or TLS from the start), authenticates, hands over the sender and
// the recipients one by one, sends the data and logs out.  A server that does
// not authenticate the station gets nothing.  Phases, server answers and
// socket events go to the observer, which also carries "Прервать" back.
#include "transmit/SMTPTask.h"
#include "transmit/TransferObserver.h"

// messageBuilt (optional) is false when the message could not be made (the
// file to attach was unreadable); the reason is then in the status line and
// the phase still reads "Подготовка сообщения..".
TTransferResult SendMailBySMTP(const tSMTPTaskRecord& task, TTransferObserver& observer,
                               bool* messageBuilt = nullptr);
