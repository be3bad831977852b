// SPDX-License-Identifier: MIT
// Exceptions of the drawing model. Each carries a fixed English message.
#pragma once

#include "lum1core_export.h"

#include "fnd/Exceptions.h"

namespace lum::core {

// Base of the drawing model's exceptions; the message is moved into fnd::IException, so catching
// this type catches every exception below.
class LUM1CORE_API ICoreException : public fnd::IException {
public:
    explicit ICoreException(fnd::String message) : fnd::IException(std::move(message)) {}
};

// The exception CBlockTable::AddUnique documents for a block name already in the table.
class LUM1CORE_API CNameAlreadyDefinedException : public ICoreException {
public:
    CNameAlreadyDefinedException() : ICoreException("Name already defined!") {}
};

class LUM1CORE_API CHandleExaustedException : public ICoreException {
public:
    CHandleExaustedException() : ICoreException("Handle exausted!") {}
};

class LUM1CORE_API CHandleAlreadyUsedException : public ICoreException {
public:
    CHandleAlreadyUsedException() : ICoreException("Handle already used!") {}
};

// Signals that a change would let a block reach itself through inserts.
class LUM1CORE_API CCyclicGraphException : public ICoreException {
public:
    CCyclicGraphException() : ICoreException("Cyclic graph exception!") {}
};

// Signals removing a block that another block still inserts.
class LUM1CORE_API CBrokenGraphException : public ICoreException {
public:
    CBrokenGraphException() : ICoreException("Broken graph exception!") {}
};

}  // namespace lum::core
