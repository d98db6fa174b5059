// ModelBank: reading, checking and keeping static models.
#include "RacingEngine/Model/Model/ModelBank.h"

#include <string>

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"

ModelBank* ModelBank::sModelBankInstance = nullptr;

ModelBank* ModelBank::sCreateInstance() {
    if (sModelBankInstance == nullptr) sModelBankInstance = new ModelBank();
    return sModelBankInstance;
}

void ModelBank::sDestroyInstance() {
    delete sModelBankInstance;
    sModelBankInstance = nullptr;
}

vlek::Model* ModelBank::createModel(int fileId, const SResource* figure, TextureManager* textures) {
    if (vlek::Model* found = find(fileId)) return found;
    FileImage image;
    if (!image.read(fileId)) {
        TRACE("Warning: the model file %s cannot be read\n", image.name().c_str());
        return nullptr;
    }
    const std::string name = image.name();
    const char* error = nullptr;
    std::unique_ptr<vlek::Model> model = vlek::Model::create(std::move(image), &error);
    if (model == nullptr) {
        TRACE("Warning: the model file %s is refused: %s\n", name.c_str(), error);
        return nullptr;
    }
    model->prepare(figure != nullptr ? figure->getResource(MemberName("material")) : nullptr, textures);
    return keep(fileId, std::move(model));
}
