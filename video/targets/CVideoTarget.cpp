/*
 * Construction registers the target while only the base's neutral answers exist; destruction takes
 * it out again.
 */
#include "video/targets/CVideoTarget.h"

#include "video/targets/CVideoTargetManager.h"

CVideoTarget::CVideoTarget() { CVideoTargetManager::GetInstance()->Register(this); }

CVideoTarget::~CVideoTarget() { CVideoTargetManager::GetInstance()->Unregister(this); }
