/*
 * Registers the one living script in a file-wide pointer, through which the toolkit's functions
 * find it and record instead of acting.
 */
#include "ui/toolkit/ScriptedDesktop.h"

#include <cassert>

#include "ui/toolkit/Speech.h"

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

void ScriptedDesktop::AnswerSpeech(const QString& problem) {
  // Both fields change before the signal, so a slot that calls EnglishSpeechProblem at once gets
  // the new answer.
  speechPending_ = false;
  speechProblem_ = problem;
  emit EnglishSpeechStatus()->changed();
}

ScriptedDesktop* ScriptedDesktop::Current() { return current; }

}  // namespace toolkit
