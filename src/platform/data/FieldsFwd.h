#pragma once
// Lets a header declare a class's field table without the JSON codec:
//
//   static void describeFields(engine::Fields<MyComponent>& f);  // in the header
//
// and define it in the .cpp, which includes "platform/data/Fields.h".
namespace engine {
template <class T>
class Fields;
}  // namespace engine
