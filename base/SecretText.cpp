#include "base/SecretText.h"

void WipeSecret(std::string& secret) {
  // Stores through a volatile pointer are observable behaviour: they stay,
  // though the string is never read again.
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}
