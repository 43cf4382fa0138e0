/*
 * Words the exception for a faulty form row, allowing for a row whose name is null.
 */
#include "ui/BuildForm.h"

#include <stdexcept>
#include <string>

namespace ui::building {

void refuse(const Form& form, const char* name, const char* fault) {
    throw std::logic_error(form.Name() + ": the row " + (name ? "\"" + std::string(name) + "\"" : "without a name") +
                           " " + fault);
}

}  // namespace ui::building
