// Drawing a flat model (a pad, a slick) through the quad service: the GL
// model-view read back in 20.12, and each display list of four vertices
// drawn as one quad with its corners through a matrix and its first
// material's texture. A list of any other size is traced and skipped.
#pragma once
#include "General/Math/FxMtx.h"

class ModelData;
class QuadRenderService;

// The current GL model-view matrix in 20.12.
void currentModelView(MtxFx44& out);
// Draws model's four-vertex lists through m; `who` names the drawer in the
// trace of a skipped list ("<who> list N holds V vertices, not 4; skipped").
void renderModelQuads(const ModelData& model, const MtxFx44& m, QuadRenderService& quads, const char* who);
