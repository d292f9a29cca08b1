// The test CA and server certificate, made with the openssl command of the
// build machine (a Linux program under Wine too, through RunProgram).
#include <cstdio>

#include "PeerServer.h"

bool MakeTestCertificates(const std::string& folder) {
  std::string ca = folder + "/ca.pem", caKey = folder + "/ca.key";
  std::string key = folder + "/server.key", csr = folder + "/server.csr";
  std::string cert = folder + "/server.pem", ext = folder + "/server.ext";
  FILE* f = fopen(ext.c_str(), "w");
  if (!f) return false;
  fputs(
      "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
      "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
      "extendedKeyUsage=serverAuth\n",
      f);
  fclose(f);
  return RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey,
                     "-out", ca, "-days", "2", "-subj", "/CN=aerosend test CA"}) == 0 &&
         RunProgram({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr,
                     "-subj", "/CN=localhost"}) == 0 &&
         RunProgram({"openssl", "x509", "-req", "-in", csr, "-CA", ca, "-CAkey", caKey,
                     "-CAcreateserial", "-out", cert, "-days", "2", "-extfile", ext}) == 0;
}
