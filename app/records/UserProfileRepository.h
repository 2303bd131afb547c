#pragma once

#include "app/records/UserProfile.h"

namespace Nerlo {

class UserProfileRepository {
public:
    // Throws UserProfileFailure for the first rule the profile breaks: weight 30…250 kg, age 13…120,
    // day-start hour 3…6, and a manual goal that is a finite number. Nothing is saved when it throws.
    static void validate(const UserProfile& profile);
};

} // namespace Nerlo
