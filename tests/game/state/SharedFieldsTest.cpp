// The shared fields: start values, the test reset and the read-by-name registry.
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Every field as text, read before main runs (before any test writes a field).
std::vector<std::pair<std::string, std::string>> snapshot() {
  std::vector<std::pair<std::string, std::string>> values;
  // A listed name that the registry cannot read becomes "?", which matches no start value, so the
  // comparisons below fail and show which name it was.
  for (const std::string& name : sharedFieldNames()) values.emplace_back(name, readSharedField(name).value_or("?"));
  return values;
}
// Holds copies as text, so later writes to the fields leave it unchanged.
const auto kAtProgramStart = snapshot();

// Vectors compare element by element, so the rows must keep the order of sharedFieldNames(). A new
// field needs a row here at the same position and a changed value in changeEveryField().
const std::vector<std::pair<std::string, std::string>> kStartValues = {
    {"Gameplay.s", "0"},
    {"Menu.LevelNo", "0"},
    {"Garage.bikeIndex", "0"},
    {"Garage.RewardedAd", "false"},
    {"Garage.RewardedAdfail", "false"},
    {"BikeController.accelerate", "false"},
    {"BikeController.brake", "false"},
    {"BikeController.left", "false"},
    {"BikeController.right", "false"},
    {"BikeController.leftORright", "false"},
    {"BikeController.crash", "false"},
    {"BikeController.crashed", "false"},
    {"BikeController.isControllable", "true"},
    {"BodyTrigger.finish", "false"},
    {"BodyTrigger.mycrash", "false"},
    {"BodyTrigger.Coincount", "0"},
    {"BodyTrigger.failcrash", "0"},
    {"timer.tmer", "0"},
    {"timer.tmeroff", "false"},
    {"buttonIndex.i", "0"},
    {"buttonset.move", "false"},
    {"SceneControl.youWin", "false"},
    {"RG_RotateAround.isDrag", "false"},
    {"Run.coinsCredited", "false"},
    {"Run.newBest", "false"},
    {"Run.bestBefore", "0"},
};

// Compares the early copy, not a fresh snapshot, so the result does not depend on which tests ran
// first.
TEST(SharedFields, StartWithTheirProgramStartValues) { EXPECT_EQ(kAtProgramStart, kStartValues); }

// Each value must differ from the field's row in kStartValues, or the reset test could not tell a
// restored field from an untouched one.
void changeEveryField() {
  // The fractions used here (.5 and .25) are exact in binary, so the expected text needs no
  // rounding.
  GameplayStatics::s = 1234.5f;
  MenuStatics::LevelNo = 20;
  GarageStatics::bikeIndex = 2;
  GarageStatics::RewardedAd = true;
  GarageStatics::RewardedAdfail = true;
  BikeControllerStatics::accelerate = BikeControllerStatics::brake = true;
  BikeControllerStatics::left = BikeControllerStatics::right = BikeControllerStatics::leftORright = true;
  BikeControllerStatics::crash = BikeControllerStatics::crashed = true;
  // Starts as true, so here the change is to false.
  BikeControllerStatics::isControllable = false;
  BodyTriggerStatics::finish = BodyTriggerStatics::mycrash = true;
  BodyTriggerStatics::Coincount = 15;
  BodyTriggerStatics::failcrash = 3;
  timerStatics::tmer = 12.25f;
  timerStatics::tmeroff = true;
  buttonIndexStatics::i = 8;
  buttonsetStatics::move = true;
  SceneControlStatics::youWin = true;
  RG_RotateAroundStatics::isDrag = true;
  RunStatics::coinsCredited = true;
  RunStatics::newBest = true;
  RunStatics::bestBefore = 47.5f;
}

TEST(SharedFields, RegistryReadsCurrentValuesAndResetRestoresEveryStartValue) {
  changeEveryField();
  EXPECT_EQ(readSharedField("Gameplay.s"), "1234.5");
  EXPECT_EQ(readSharedField("Menu.LevelNo"), "20");
  EXPECT_EQ(readSharedField("BodyTrigger.Coincount"), "15");
  EXPECT_EQ(readSharedField("timer.tmer"), "12.25");
  EXPECT_EQ(readSharedField("BikeController.isControllable"), "false");
  // Catches a field with a row in kStartValues that changeEveryField() misses; without this, it
  // would pass the reset check even if the reset skipped it.
  for (const auto& [name, start] : kStartValues) EXPECT_NE(readSharedField(name), start) << name << " was not changed";

  resetSharedFieldsForTests();
  std::vector<std::pair<std::string, std::string>> afterReset = snapshot();
  EXPECT_EQ(afterReset, kStartValues);
}

TEST(SharedFields, UnknownNamesReadAsNothing) {
  // Names must match exactly: wrong case, a trailing space, or only one half of "Gameplay.s" finds
  // nothing.
  for (const char* name : {"Gameplay.S", "gameplay.s", "BikeController.crash ", "Gameplay", "s", "",
                           "CheckPointController.Instance"}) {
    // The quotes make the trailing space and the empty name visible in a failure message.
    EXPECT_FALSE(readSharedField(name).has_value()) << '"' << name << '"';
  }
}

}  // namespace
