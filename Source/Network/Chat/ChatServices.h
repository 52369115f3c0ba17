#pragma once
// What network start-up, the per-frame update and the shut-down ask of the
// online services' instant-message client. The full client takes this place
// when it comes; until then the stand-in of ChatStandIns.h answers.

class IInstantMessenger {
public:
    virtual ~IInstantMessenger() = default;
    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual void Shutdown() = 0;
};

// The object in place; null puts the stand-in back.
IInstantMessenger& GetInstantMessenger();
void SetInstantMessenger(IInstantMessenger* messenger);
