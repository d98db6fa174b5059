// ModelBank: reading, checking and keeping static models.
#include "RacingEngine/Model/Model/ModelBank.h"

#include "RacingEngine/Common/SR_Resources.h"

// The pointer stays null until sCreateInstance runs, and again after sDestroyInstance.
ModelBank* ModelBank::sModelBankInstance = nullptr;

// Repeated calls return the same bank.
ModelBank* ModelBank::sCreateInstance() {
    if (sModelBankInstance == nullptr) sModelBankInstance = new ModelBank();
    return sModelBankInstance;
}

// Deleting the bank destroys its containers and every model in them. Calling this with no bank
// only deletes a null pointer.
void ModelBank::sDestroyInstance() {
    delete sModelBankInstance;
    sModelBankInstance = nullptr;
}

// A model already found is returned as it is, without being prepared again for this figure.
vlek::Model* ModelBank::createModel(int fileId, const SResource* figure, TextureManager* textures) {
    if (vlek::Model* found = find(fileId)) return found;
    std::unique_ptr<vlek::Model> model =
        vlek::Model::load(fileId, figure != nullptr ? figure->getResource(MemberName("material")) : nullptr, textures);
    if (model == nullptr) return nullptr;
    // With capacity 0, as sCreateInstance leaves it, keep stores the model unkeyed. find then
    // never returns it, so the next call for this file reads it again.
    return keep(fileId, std::move(model));
}
