/*
 * Checks that TempLevelIDScript writes its number into its label, 345 becoming "345", and that a
 * call made before txt is set passes without a crash.
 */
#include "qa/legacy/temp_level_id_script.h"

#include "platform/runtime/scene_object.h"
#include "tests/support/runtime_test.h"

namespace glimmer::qa {
namespace {

class TempLevelId : public RuntimeTest {};

TEST_F(TempLevelId, ShowsTheNumberItIsHandedAndBearsHavingNoLabel) {
    SceneObject& object = SceneObject::Create("LevelId");
    TempLevelIDScript& script = object.Add<TempLevelIDScript>();
    script.SetLevelID(12);
    script.txt = &object.AddChild("Text").Add<Label>();
    script.SetLevelID(345);
    EXPECT_EQ(script.txt->Text(), "345");
}

}  // namespace
}  // namespace glimmer::qa
