#pragma once

namespace zentalo {

// One resident program per store.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // True when this process is now the only instance; false when another
    // one already runs. Held until the object is destroyed.
    virtual bool acquire() = 0;
};

} // namespace zentalo
