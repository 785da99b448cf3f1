#pragma once

class skValue;

// What foreach walks: each call of next delivers one value until it answers false.
class skIterator {
public:
    virtual ~skIterator() = default;
    virtual bool next(skValue& value) = 0;
};
