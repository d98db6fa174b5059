// ModelBank: the process-wide bank of static models keyed by their full
// FileId, so that a model is read once.
#pragma once
#include "RacingEngine/Common/FileId.h"
#include "RacingEngine/Model/AnimatedModel/KeyItemContainer.h"
#include "RacingEngine/Model/Model/Model.h"

class ModelBank : public KeyItemContainer<vlek::Model, int> {
public:
    static ModelBank* sModelBankInstance;
    // Creates the bank (capacity 0) when missing; returns it.
    static ModelBank* sCreateInstance();
    static void sDestroyInstance();

    // The bank's model of fileId, else the file read whole, checked,
    // prepared with the "material" resource of figure and kept; null with
    // a warning naming the file when it cannot be read or is refused.
    vlek::Model* createModel(int fileId, const SResource* figure, TextureManager* textures);
};
