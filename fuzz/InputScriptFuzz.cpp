// The input-script reader on any text: std::invalid_argument naming the source and the step is its documented
// failure; anything else is a finding. A script that reads must keep every step within the longest frame limit,
// so its frames are always an int (the conversion is checked by the sanitizer).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/InputScript.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  app::InputScript script;
  try {
    script = app::InputScript::Parse(engine::fuzzing::FuzzScratch::Bytes(data, size), "fuzz");
  } catch (const std::invalid_argument&) {
    return 0;
  }
  if (script.frameLimit < 1 || script.frameLimit > app::InputScript::kMaxFrameLimit) {
    std::fprintf(stderr, "input script: frame limit %d read\n", script.frameLimit);
    std::abort();
  }
  for (const app::InputScript::Step& step : script.steps) {
    if (!(step.seconds >= 0.0f && step.seconds <= app::InputScript::kMaxSeconds)) {
      std::fprintf(stderr, "input script: a step of %g seconds read\n", static_cast<double>(step.seconds));
      std::abort();
    }
    if (app::InputScript::FramesFor(step.seconds) > app::InputScript::kMaxFrameLimit) {
      std::fprintf(stderr, "input script: %g seconds take more frames than any limit\n",
                   static_cast<double>(step.seconds));
      std::abort();
    }
  }
  return 0;
}
