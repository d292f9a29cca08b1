# The tests that cannot run under Wine, by name, each with its reason: the
# Windows build's ctest runs every test program with these left out
# (--gtest_filter).  Nothing here is skipped on Linux.
#
# set(AERO_WINE_SKIPS_<program> "<Suite.Test>:<Suite.Test>...")
