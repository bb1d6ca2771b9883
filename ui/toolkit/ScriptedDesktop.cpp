/*
 * Keeps one process-wide pointer to the living script, set by its constructor and cleared by its
 * destructor, while answers queue up in the order given.
 */
#include "ui/toolkit/ScriptedDesktop.h"

#include <cassert>

namespace toolkit {

namespace {
ScriptedDesktop* current = nullptr;
}

ScriptedDesktop::ScriptedDesktop() {
  assert(!current && "one script at a time");
  current = this;
}

ScriptedDesktop::~ScriptedDesktop() { current = nullptr; }

void ScriptedDesktop::AnswerNext(int answer) {
  assert(answer == kMsgOk || answer == kMsgCancel || answer == kMsgYes || answer == kMsgNo);
  answers_.append(answer);
}

ScriptedDesktop* ScriptedDesktop::Current() { return current; }

}  // namespace toolkit
