# The tests that cannot run under Wine, by name, each with its reason: the
# Windows build's ctest runs every test program with these left out
# (--gtest_filter).  Nothing here is skipped on Linux.
#
# set(AERO_WINE_SKIPS_<program> "<Suite.Test>:<Suite.Test>...")

# Wine's Schannel does not check a server certificate itself: with no CA file
# named, libcurl leaves the check to Schannel, and under Wine any certificate
# passes (on Windows the system's store decides).  With a CA file libcurl
# checks the chain itself, which the other TLS tests cover under Wine.
# On Windows "ForceConnect" asks WinINet whether the machine is online, not
# whether the server answers; Wine says it is online.
set(AERO_WINE_SKIPS_test_transmit
  "SMTPSendTest.UnknownCertificateIsRefused:FTPUploadTest.NothingListensAtTheServer")

# The Windows build has no ecCodes (Debian has it for Linux only): the own
# decoder cannot be compared with it there, and a product's self-check cannot
# be set to it.  Not built for Windows at all: the template 3 09 057 test
# (GoldenTemp309057Test.*: reads with ecCodes and wreport) and
# DesktopProgram.WithoutALogKeepsStandardOutputClean (a pseudo-terminal).
set(AERO_WINE_SKIPS_test_cli
  "GoldenBUFRDecoders.*:CliTest.ABUFRProductFailingItsCheckIsNotUploaded")
