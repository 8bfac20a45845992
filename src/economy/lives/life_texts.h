#pragma once

#include <string>

/// The lives as the screens tell them: by the wallet's displayed store.
namespace glimmer::economy {

bool LivesLookFull();
/// "14:59". Hours are left out.
std::string NextLifeText();
/// "49:05:10".
std::string UnlimitedTimeText();

}  // namespace glimmer::economy
