#include "app/core/IRenderingEngine.h"

IRenderingEngine::~IRenderingEngine() = default;
