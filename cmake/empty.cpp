// Keeps a component library valid while its sources are being written.
