// TFFNN: the structure of a feed-forward neural network that the price chart carries: an
// input vector, hidden layers, an output layer, the value ranges for scaling inputs and
// outputs, the learning parameters and a random initialisation of the weights. It has no
// forward pass and no training.
//
// Vectors hold a bias element at index 0 (-1.0) and the values at 1..N. Each layer reads the
// vector of the layer before it (the first one the network's input vector), so a network is
// neither copied nor moved. After every change of the layers' structure (a layer added,
// removed or resized) the network links the layers again and draws new weights.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace kes {

using TNeuralVector = std::vector<double>;
using TNeuralMatrix = std::vector<TNeuralVector>;

inline constexpr double kNeuralBias = -1.0;

class TNLayer {
 public:
  TNLayer();  // 3 neurons, input range -1..1, output range -1..1
  virtual ~TNLayer() = default;

  // N: the length of the output vector - 1. Setting it sizes the output and error vectors to
  // N + 1 elements, the output's element 0 being the bias. RangeError for n < 0.
  int32_t NeuronCount() const { return static_cast<int32_t>(Output.size()) - 1; }
  void SetNeuronCount(int32_t n);

  // Centre and half-width of the inputs, minimum and span of the outputs, from two ends.
  void SetInputRange(double low, double high);
  void SetOutputRange(double low, double high);

  // (N + 1) rows of (M + 1) weights, M = the input vector's length - 1; rows 1..N filled with
  // ((2.4 / M) x 2 x r / 1000 - 1) x half-width, r drawn from 0..999 for each weight; the
  // previous changes all 0. Nothing without an input vector or with M < 1.
  void InitWeights(std::mt19937& random);

  TNeuralVector ErrorVector;
  double InputCentre = 0;
  double InputHalfWidth = 1.0;
  double OutputMin = -1.0;
  double OutputSpan = 2.0;
  TNeuralMatrix Weights;
  TNeuralMatrix PrevWeightChanges;
  const TNeuralVector* Input = nullptr;  // the vector this layer reads; not owned
  TNeuralVector Output;
};

class TFFNN {
 public:
  // Seeded from the clock.
  TFFNN();
  // A fixed seed, for results that repeat.
  explicit TFFNN(std::mt19937::result_type seed);
  virtual ~TFFNN() = default;
  TFFNN(const TFFNN&) = delete;
  TFFNN& operator=(const TFFNN&) = delete;

  int32_t InputCount() const { return static_cast<int32_t>(Inputs.size()) - 1; }
  void SetInputCount(int32_t n);  // RangeError for n < 0
  int32_t OutputCount() const { return static_cast<int32_t>(Outputs.size()) - 1; }
  void SetOutputCount(int32_t n);  // also resizes the output layer; RangeError for n < 0

  double InputMin() const { return inputMin_; }
  double InputMax() const { return inputMax_; }
  double OutputMin() const { return outputMin_; }
  double OutputMax() const { return outputMax_; }
  // Each stores its end and gives the first layer (inputs) or the output layer (outputs)
  // the range between both ends.
  void SetInputMin(double v);
  void SetInputMax(double v);
  void SetOutputMin(double v);
  void SetOutputMax(double v);

  // The hidden layers, in order, and the output layer.
  size_t LayerCount() const { return layers_.size(); }
  const TNLayer& Layer(size_t i) const { return *layers_.at(i); }
  const TNLayer& OutputLayer() const { return *outputLayer_; }
  // The first hidden layer, or the output layer when there is none.
  const TNLayer& FirstLayer() const;

  // Changes of the hidden layers; each links the layers and draws new weights.
  const TNLayer& AddLayer(int32_t neurons = 3);
  void SetLayerNeuronCount(size_t i, int32_t neurons);
  void DeleteLayer(size_t i);
  void ClearLayers();

  void LinkLayers();
  void InitWeights();

  double BPSpeed = 0.1;
  double Inertion = 0.1;
  uint8_t Flag = 0;    // kept with the network, read by nothing
  int32_t Number = 4;  // kept with the network, read by nothing
  TNeuralVector Inputs;
  TNeuralVector Outputs;
  TNeuralVector Targets;  // output-sized

 protected:
  // The kind of layer the network makes; a network of another layer kind overrides it.
  virtual std::unique_ptr<TNLayer> NewLayer() const { return std::make_unique<TNLayer>(); }

 private:
  TNLayer& First();
  void Changed();

  double inputMin_ = 0;
  double inputMax_ = 0;
  double outputMin_ = 0;
  double outputMax_ = 0;
  std::vector<std::unique_ptr<TNLayer>> layers_;
  std::unique_ptr<TNLayer> outputLayer_;
  std::mt19937 random_;
};

}  // namespace kes
