// The neural-network structure: its values after creation, the linking of its layers and the
// weights it draws, checked against the formula with the same random draws.
#include <gtest/gtest.h>

#include <random>

#include "core/model/base/errors.h"
#include "finance/price_chart/neural_net.h"

namespace kes {
namespace {

constexpr std::mt19937::result_type kSeed = 20240611;

TEST(NeuralNet, NewNetwork) {
  const TFFNN net(kSeed);
  EXPECT_EQ(net.InputCount(), 4);
  EXPECT_EQ(net.OutputCount(), 1);
  EXPECT_EQ(net.Inputs, (TNeuralVector{-1, 0, 0, 0, 0}));
  EXPECT_EQ(net.Outputs, (TNeuralVector{-1, 0}));
  EXPECT_EQ(net.Targets.size(), 2u);
  EXPECT_DOUBLE_EQ(net.BPSpeed, 0.1);
  EXPECT_DOUBLE_EQ(net.Inertion, 0.1);
  EXPECT_EQ(net.Flag, 0);
  EXPECT_EQ(net.Number, 4);
  EXPECT_EQ(net.LayerCount(), 0u);
  // The output layer is made after the output count was set: it keeps its own 3 neurons.
  const TNLayer& out = net.OutputLayer();
  EXPECT_EQ(out.NeuronCount(), 3);
  EXPECT_EQ(out.Output, (TNeuralVector{-1, 0, 0, 0}));
  EXPECT_EQ(out.ErrorVector.size(), 4u);
  EXPECT_EQ(&net.FirstLayer(), &out);
  EXPECT_EQ(out.Input, &net.Inputs);
  // Both ranges of a new network are 0..0, set on its only layer by the linking.
  EXPECT_EQ(out.InputCentre, 0);
  EXPECT_EQ(out.InputHalfWidth, 0);
  EXPECT_EQ(out.OutputMin, 0);
  EXPECT_EQ(out.OutputSpan, 0);
  EXPECT_TRUE(out.Weights.empty());
}

TEST(NeuralNet, NewLayerDefaults) {
  const TNLayer layer;
  EXPECT_EQ(layer.NeuronCount(), 3);
  EXPECT_EQ(layer.InputCentre, 0);
  EXPECT_EQ(layer.InputHalfWidth, 1.0);
  EXPECT_EQ(layer.OutputMin, -1.0);
  EXPECT_EQ(layer.OutputSpan, 2.0);
}

TEST(NeuralNet, RangesFromBothEnds) {
  TFFNN net(kSeed);
  net.AddLayer();
  net.SetInputMin(-2);
  net.SetInputMax(6);
  EXPECT_DOUBLE_EQ(net.FirstLayer().InputCentre, 2);
  EXPECT_DOUBLE_EQ(net.FirstLayer().InputHalfWidth, 4);
  net.SetOutputMax(3);
  net.SetOutputMin(-1);
  EXPECT_DOUBLE_EQ(net.OutputLayer().OutputMin, -1);
  EXPECT_DOUBLE_EQ(net.OutputLayer().OutputSpan, 4);
  // The hidden layer's own output range is not the network's.
  EXPECT_DOUBLE_EQ(net.Layer(0).OutputSpan, 2);
}

TEST(NeuralNet, AddedLayerLinkedAndShaped) {
  TFFNN net(kSeed);
  net.SetInputMin(-1);
  net.SetInputMax(1);
  const TNLayer& hidden = net.AddLayer(3);
  ASSERT_EQ(hidden.Weights.size(), 4u);
  for (const TNeuralVector& row : hidden.Weights) EXPECT_EQ(row.size(), 5u);
  EXPECT_EQ(hidden.Weights[0], TNeuralVector(5, 0.0));  // row 0 is not used
  EXPECT_EQ(hidden.PrevWeightChanges, TNeuralMatrix(4, TNeuralVector(5, 0.0)));
  EXPECT_EQ(hidden.Input, &net.Inputs);
  EXPECT_EQ(net.OutputLayer().Input, &hidden.Output);
  // The output layer reads the hidden layer's 3 outputs: 3 neurons x (3 + 1) weights.
  EXPECT_EQ(net.OutputLayer().Weights.size(), 4u);
  EXPECT_EQ(net.OutputLayer().Weights[1].size(), 4u);

  const TNLayer& second = net.AddLayer(2);
  EXPECT_EQ(second.Input, &hidden.Output);
  EXPECT_EQ(net.OutputLayer().Input, &second.Output);
  net.SetLayerNeuronCount(0, 6);
  EXPECT_EQ(net.Layer(1).Weights[1].size(), 7u);
  net.DeleteLayer(0);
  EXPECT_EQ(net.Layer(0).Input, &net.Inputs);
  EXPECT_EQ(net.Layer(0).Weights[1].size(), 5u);
  net.ClearLayers();
  EXPECT_EQ(net.OutputLayer().Input, &net.Inputs);
  EXPECT_THROW(net.DeleteLayer(0), RangeError);
  EXPECT_THROW(net.SetLayerNeuronCount(0, 1), std::out_of_range);
}

TEST(NeuralNet, WeightsFollowTheFormula) {
  TFFNN net(kSeed);
  net.SetInputMin(-3);
  net.SetInputMax(5);  // half-width 4
  net.AddLayer(2);
  // The network's generator draws the hidden layer's weights first, row by row.
  std::mt19937 same(kSeed);
  const TNLayer& hidden = net.Layer(0);
  const double m = 4;
  for (size_t i = 1; i <= 2; ++i) {
    for (size_t j = 0; j <= 4; ++j) {
      const double r = static_cast<double>(same() % 1000);
      EXPECT_DOUBLE_EQ(hidden.Weights[i][j], ((2.4 / m) * 2 * r / 1000 - 1) * 4) << i << j;
      // The range of the formula: from -h up to (4.8 / M x 0.999 - 1) x h.
      EXPECT_GE(hidden.Weights[i][j], -4.0);
      EXPECT_LE(hidden.Weights[i][j], (4.8 / m * 0.999 - 1) * 4);
    }
  }
  // Two networks of one seed draw the same weights.
  TFFNN twin(kSeed);
  twin.SetInputMin(-3);
  twin.SetInputMax(5);
  twin.AddLayer(2);
  EXPECT_EQ(twin.Layer(0).Weights, hidden.Weights);
  EXPECT_EQ(twin.OutputLayer().Weights, net.OutputLayer().Weights);
}

TEST(NeuralNet, EdgeWeights) {
  // Input ends 0 and 0, as after creation: every weight is 0.
  TFFNN net(kSeed);
  net.AddLayer(3);
  for (const TNeuralVector& row : net.Layer(0).Weights) {
    for (double w : row) EXPECT_EQ(w, 0.0);
  }
  // No inputs: the formula would divide by 0, so no weights are drawn at all.
  TFFNN empty(kSeed);
  empty.SetInputCount(0);
  empty.SetInputMin(-1);
  empty.SetInputMax(1);
  const TNLayer& layer = empty.AddLayer(2);
  EXPECT_TRUE(layer.Weights.empty());
  EXPECT_EQ(empty.OutputLayer().Weights.size(), 4u);  // reads the 2 outputs of the layer
  EXPECT_THROW(empty.SetInputCount(-1), RangeError);
  EXPECT_THROW(empty.AddLayer(-1), RangeError);
  EXPECT_EQ(empty.LayerCount(), 1u);
}

TEST(NeuralNet, OutputCountResizesOutputLayer) {
  TFFNN net(kSeed);
  net.SetOutputCount(2);
  EXPECT_EQ(net.Outputs, (TNeuralVector{-1, 0, 0}));
  EXPECT_EQ(net.Targets.size(), 3u);
  EXPECT_EQ(net.OutputLayer().NeuronCount(), 2);
  EXPECT_EQ(net.OutputLayer().Output[0], -1.0);
}

}  // namespace
}  // namespace kes
