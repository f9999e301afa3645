// The simulated card. (Placeholder until the model lands.)
