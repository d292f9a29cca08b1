/*
 * Renders an FXXYYY integer as "F XX YYY".
 */
#include "bufr/Descriptor.h"

#include <cstdio>

std::string DescriptorText(int code) {
  char buf[16];
  // For example, 309052 prints as "3 09 052".
  std::snprintf(buf, sizeof buf, "%d %02d %03d", code / 100000, code / 1000 % 100, code % 1000);
  return buf;
}
