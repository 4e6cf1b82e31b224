// Placeholder so that the model links; the painting code replaces this file.
#include "model/Ant.h"
#include "model/AntScene.h"

void CAntScene::Draw(CDC*) {}

void CAntScene::FillBackground(CDC*, COLORREF) {}

void CAntScene::DrawAnts(CDC*) {}

void CAnt::Draw(CDC*) {}
