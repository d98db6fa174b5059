// SkyBox: loading the sky model of a track and its (unused) drawing.
#include "RacingEngine/Display/SkyBox.h"

#include <GLES/gl.h>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/DynamicObject.h"

// Releases what each display list loaded. The model's bytes are freed with mBlob.
SkyBox::~SkyBox() { mModel.release(); }

// Each early return leaves the sky without a model or without textures. Textures are loaded only
// when the "textures" entry exists for trackId.
void SkyBox::load(TextureManager* textures, int trackId) {
    if (SResources::sResource == nullptr) return;
    const SResource* root = SResources::sResource->getRoot();
    const SResource* sky = root != nullptr ? root->getResource(MemberName("skybox")) : nullptr;
    if (sky == nullptr) return;
    if (!gLoadModelFile(sky->getFileId(MemberName("model"), trackId), "SkyBox", mBlob, mModel)) return;
    const SResource* texturesRes = sky->getResource(MemberName("textures"), trackId);
    if (texturesRes == nullptr) return;
    for (int i = 0; i < mModel.getNumDisplayLists(); ++i)
        if (DisplayList* list = mModel.getDisplayList(i)) list->loadAllTextures(texturesRes, textures, 0);
}

void SkyBox::update() {
    if (CameraManager::mCurrentCamera != nullptr) position = CameraManager::mCurrentCamera->position;
}

void SkyBox::render() {
    // Colour values are 16.16, where 65536 is full alpha.
    glColor4x(7872, 7872, 7872, 65536);
    glPushMatrix();
    // Positions in 20.12 are shifted into GL's 16.16. y stays 0, so the sky follows the camera
    // only across the ground.
    glTranslatex(position.x << 4, 0, position.z << 4);
    // The default scale of 100 * 4096 is 100.0 in 20.12.
    glScalex(scale << 4, scale << 4, scale << 4);
    for (int i = 0; i < mModel.getNumDisplayLists(); ++i) {
        DisplayList* list = mModel.getDisplayList(i);
        if (list == nullptr) continue;
        const VecFx32 p = mModel.getPosition(i);
        // The matrix is pushed only once, so each list's translate and scale compound on those of
        // the lists before it.
        glTranslatex(p.x << 4, p.y << 4, p.z << 4);
        const fx32 s = list->getScale();
        glScalex(s << 4, s << 4, s << 4);
        list->execute();
    }
    glPopMatrix();
}
