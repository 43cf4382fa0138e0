#pragma once

// Stands in for a function that the test program imports from a DLL, for as
// long as it lives: every call that the program makes through its import
// table, the game's own code among them, goes to `stand_in`, which may pass it
// on to `original()`. A test sees so what the game asks of Windows.
class ImportedFunction {
public:
    ImportedFunction(const char* dll, const char* name, void* stand_in);
    ~ImportedFunction();
    ImportedFunction(const ImportedFunction&) = delete;
    ImportedFunction& operator=(const ImportedFunction&) = delete;

    void* original() const { return original_; }

private:
    void** slot_;
    void* original_;
};
