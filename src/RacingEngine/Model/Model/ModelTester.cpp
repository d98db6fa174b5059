// ModelTester: loading the test model from the resource tree.
#include "RacingEngine/Model/Model/ModelTester.h"

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"

// Each tester loads at most once; a second call trips the assert.
bool ModelTester::load(TextureManager* textures) {
    QZK_ASSERT_MSG(mModel == nullptr, "mModel == __null");
    // Each step of the root, "properties", "box" chain is null-checked, so any missing link ends
    // in the same warning.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* properties = root != nullptr ? root->getResource(MemberName("properties")) : nullptr;
    const SResource* box = properties != nullptr ? properties->getResource(MemberName("box")) : nullptr;
    if (box == nullptr) {
        TRACE("Warning: the test model's resource properties > box is missing\n");
        return false;
    }
    // The box resource doubles as the material resource, so its textures are loaded when the model
    // is prepared.
    mModel = vlek::Model::load(box->getFileId(MemberName("model")), box, textures);
    return mModel != nullptr;
}

// Nothing happens before a successful load, and a static model's render draws nothing anyway.
void ModelTester::render() const {
    if (mModel != nullptr) mModel->render();
}
