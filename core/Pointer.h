#pragma once

// The window's one pointer setting, as the areas below the window see it:
// 0 default arrow, 11 hourglass, 99 the custom hand pointer. The window
// decides how a value is shown.
class Pointer
{
public:
    static constexpr int Default = 0;
    static constexpr int Busy = 11;
    static constexpr int Custom = 99;

    virtual ~Pointer() = default;

    int value() const { return m_value; }
    void set(int value)
    {
        m_value = value;
        show(value);
    }

    // The hover rules: a control sets its value unless the window is busy.
    void hoverTo(int value)
    {
        if (m_value != Busy)
            set(value);
    }

protected:
    virtual void show(int value) = 0;

private:
    int m_value = Default;
};
