#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// One numeric property a tween drives: how to read it, how to write it, and where it should end.
// Properties are named so that the engine can tell when two tweens of one object drive the same
// one; the name is the object's own business ("x", "scaleY", "volume").

namespace platform {

struct TweenProperty {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
    double end = 0.0;
};

// A plain variable, such as a volume setting kept by its owner.
template <typename Number>
requires std::is_arithmetic_v<Number> TweenProperty property(std::string name, Number& value,
                                                             double end) {
    return {std::move(name), [&value] { return static_cast<double>(value); },
            [&value](double v) { value = static_cast<Number>(v); }, end};
}

// A property behind an object's getter and setter, e.g.
// property(sprite, "x", &DisplayObject::x, &DisplayObject::setX, 120). The getter's type is the
// property's type; member pointers of a base class work on a derived object.
template <typename Object, typename Getter, typename Setter>
requires std::is_member_function_pointer_v<Getter> && std::is_member_function_pointer_v<Setter>
    TweenProperty property(Object& object, std::string name, Getter getter, Setter setter,
                           double end) {
    using Value = std::remove_cvref_t<std::invoke_result_t<Getter, Object&>>;
    return {std::move(name),
            [&object, getter] { return static_cast<double>(std::invoke(getter, object)); },
            [&object, setter](double v) { std::invoke(setter, object, static_cast<Value>(v)); },
            end};
}

}  // namespace platform
