MODULE LateAgain
  VAR num x;
  VAR num n;
  VAR string name := "first";

  PROC main()
    %name% x;
  ENDPROC

  PROC first(VAR num value)
    value := value + 1;
    name := "second";
    main;
  ENDPROC

  PROC second(num value)
    n := 5;
  ENDPROC
ENDMODULE
