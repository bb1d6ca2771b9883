#pragma once

#include <string>
#include <vector>

#include "core/folder/DataHome.h"
#include "core/format/DataError.h"

class Machine;

// This system's rules for where an installed program keeps its data, as the data folder's tests
// (tests/core/DataFolderTest.cpp) hold every system to its own. Each variable is given as
// Variable takes it (tests/core/Machine.h); the data folders are machine paths.

// The learner's usual environment, and the data folder it gives an installed program.
extern const core::Environment kLearnersHome;
extern const char kLearnersDataFolder[];

struct LayoutCase {
  const char* name;
  bool kidouBesideExecutable;
  core::Environment variables;
  const char* data;
  const char* sounds;
};
extern const std::vector<LayoutCase> kLayouts;

// An environment that does not tell where the data go, and what the learner is told of it.
extern const core::Environment kNoHome;
extern const char kNoHomeMessage[];

struct FailureCase {
  const char* name;
  void (*arrange)(const Machine&);
  core::Environment variables;
  // What the error names.
  const char* path;
  core::DataProblem problem;
  int errorNumber;
};
extern const std::vector<FailureCase> kFailures;

// That only the learner may enter the data folder, where the system keeps such permissions.
void ExpectOnlyTheLearnerEnters(const std::string& folder);
