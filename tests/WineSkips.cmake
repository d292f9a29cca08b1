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

# Test programs not yet run under Wine: they build, but their tests still fail
# there (window metrics and fonts, the start-up's paths, the progress windows'
# waits), and each failure has not yet been traced to Wine or to the program.
# Until then they run on Linux only.
set(AERO_WINE_PENDING_PROGRAMS test_checkdata_ui test_shell test_shell_ui test_transmit_ui
  test_ui)

# The Windows build has no ecCodes (Debian has it for Linux only): the own
# decoder cannot be compared with it there, and a product's self-check cannot
# be set to it.  Not built for Windows at all: the template 3 09 057 test
# (GoldenTemp309057Test.*: reads with ecCodes and wreport) and
# DesktopProgram.WithoutALogKeepsStandardOutputClean (a pseudo-terminal).
set(AERO_WINE_SKIPS_test_cli
  "GoldenBUFRDecoders.*:CliTest.ABUFRProductFailingItsCheckIsNotUploaded")
