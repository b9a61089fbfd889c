#include "app/core/ICaptureEngineProvider.h"

ICaptureEngineProvider::~ICaptureEngineProvider() = default;
