/*
 * Switches the form's fields between the busy and idle looks; RestoreIdleLook puts back every
 * field MarkBusy sets, and also the caption that follows the build's phases.
 */
#include "window/build_look.h"

#include "window/build_texts.h"

namespace kesh {

void MarkBusy(form::FormMain& form) {
  form.PageControlMain.enabled = false;
  form.ButtonOpenResult.enabled = false;
  // The button stays enabled, because a click on it is how a running build is stopped.
  form.ButtonStart.glyph = texts::kGlyphCancel;
  form.ButtonStart.caption = texts::kButtonStop;
}

void RestoreIdleLook(form::FormMain& form) {
  form.caption = texts::kCaptionIdle;
  form.ButtonStart.glyph = texts::kGlyphArborix;
  form.ButtonStart.caption = texts::kButtonStart;
  form.ButtonOpenResult.enabled = true;
  form.PageControlMain.enabled = true;
}

const char* CaptionFor(BuildPhase phase) {
  switch (phase) {
    case BuildPhase::kScanning:
      return texts::kCaptionScanning;
    case BuildPhase::kWriting:
      return texts::kCaptionWriting;
    case BuildPhase::kDone:
      break;
  }
  return texts::kCaptionIdle;
}

}  // namespace kesh
