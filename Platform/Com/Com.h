#pragma once
// The component layer in one include.

#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ErrorObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/ServerExports.h"
#include "Platform/Com/SupportErrorInfoImpl.h"
#include "Platform/Com/VariantEnumerator.h"
