#pragma once

namespace glimmer::app {

/// Tells the reports and the testers' log where each fact of the game is read.
void AnswerGameFacts();

}  // namespace glimmer::app
