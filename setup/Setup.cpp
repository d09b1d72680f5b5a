// Installer mode (placeholder until it lands).
