#pragma once

#include <QString>
#include <cstdint>
#include <string>

// What a screen reader says of the main window where the eye reads a picture: the lamp in words,
// and the question, with its lamp, on the control that answers it.

// The lamp of mastery state `state` (PicP(state)): "ランプ　赤". PicP(4), which stands for no
// state, is "ランプ　なし".
QString LampName(std::int16_t state);

// "問題　apple　ランプ　赤": what the answer box or 回答 tells a reader as the focus comes to it,
// and again with every new question.
QString QuestionDescription(const std::string& question, std::int16_t lamp);
