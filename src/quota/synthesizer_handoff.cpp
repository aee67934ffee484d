#include "quota/synthesizer_handoff.h"

namespace quota {

bool HandToSynthesizer(App& /*app*/, const std::string& /*quotaLine*/, int /*ownerLeft*/) {
  return false;
}

}  // namespace quota
