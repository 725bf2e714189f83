// Qt side
