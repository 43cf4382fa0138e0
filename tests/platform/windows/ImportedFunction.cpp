#include "platform/windows/ImportedFunction.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The entry of the program's import table that holds the address of `name`.
void** import_slot(const char* dll, const char* name) {
    auto* const base = reinterpret_cast<std::uint8_t*>(GetModuleHandleW(nullptr));
    const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* const headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        if (_stricmp(reinterpret_cast<const char*>(base + library->Name), dll) != 0) continue;
        // Two parallel arrays: this one still holds the names, while the loader has filled the
        // other with addresses, so a match here gives the slot at the same index there.
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal holds a number instead of the offset of a name.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* imported = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(imported->Name), name) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    throw std::runtime_error(std::string("the test program imports no ") + name + " from " + dll);
}

void put(void** slot, void* address) {
    DWORD was = 0;
    // The table may lie in read-only memory, where a plain write would fault.
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &was))
        throw std::runtime_error("the import table cannot be written");
    *slot = address;
    VirtualProtect(slot, sizeof *slot, was, &was);
    FlushInstructionCache(GetCurrentProcess(), slot, sizeof *slot);
}

}  // namespace

ImportedFunction::ImportedFunction(const char* dll, const char* name, void* stand_in)
    : slot_(import_slot(dll, name)), original_(*slot_) {
    put(slot_, stand_in);
}

ImportedFunction::~ImportedFunction() {
    put(slot_, original_);
}
