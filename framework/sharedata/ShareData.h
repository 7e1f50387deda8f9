#pragma once

#include "framework/sharedata/ListenableData.h"

namespace DIDadezazev {

// Marks the observable records that ShareDataManager keeps, one instance per record class.
template <class TClass>
class ShareData : public ListenableData<TClass> {};

}  // namespace DIDadezazev
