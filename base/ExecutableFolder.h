#pragma once
// The folder of the running program's executable, as Windows-1251 text
// ending with a separator; empty when the system does not tell.
#include <string>

std::string ExecutableFolder();
