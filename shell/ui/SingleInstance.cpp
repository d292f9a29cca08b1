#include "shell/ui/SingleInstance.h"

#include <QApplication>
#include <QLocalSocket>
#include <QWidget>

#include "shell/ui/mfUlmar.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

constexpr int kConnectMs = 2000;

}  // namespace

QString TSingleInstance::Name() {
#ifdef Q_OS_WIN
  const QString user = qEnvironmentVariable("USERNAME");
#else
  const QString user = QString::number(getuid());
#endif
  return QLatin1String(kMainWindowClassName) + QLatin1Char('-') + user;
}

TSingleInstance::TSingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {
  // Only this user may reach the socket.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    // The connection itself is the request; nothing it sends is read.
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      peer->disconnectFromServer();
      peer->deleteLater();
      emit Activated();
    }
  });
}

bool TSingleInstance::ActivateRunning() {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kConnectMs)) return false;
  socket.disconnectFromServer();
  return true;
}

bool TSingleInstance::Claim() {
  if (ActivateRunning()) return false;
  if (Listen()) return true;
  // Two copies started at the same moment: the one that lost the name asks
  // the other once more.
  return !ActivateRunning();
}

void RaiseActiveModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return;
  if (modal->isMinimized()) modal->showNormal();
  modal->raise();
  modal->activateWindow();
}

bool TSingleInstance::Listen() {
  if (server_.listen(name_)) return true;
  // A copy that ended without tidying up leaves its socket file behind; no
  // copy answered on it (ActivateRunning), so it is taken over.
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  QLocalServer::removeServer(name_);
  return server_.listen(name_);
}
